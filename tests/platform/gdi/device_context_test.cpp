// SPDX-License-Identifier: MIT
#include "platform/gdi/device_context.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>

#include "platform/gdi/qt_device_context.h"
#include "tests/support/recording_device_context.h"

namespace kestrix::platform::gdi {
namespace {

// Every rule of state and fonts holds alike on the screen and on the recording context.
struct Surface {
    // Printed with a failure, to tell which of the contexts broke the rule.
    const char* Name;
    // A factory rather than a context, so that each step can begin with a fresh one and no fonts
    // carry over.
    std::function<std::unique_ptr<DeviceContext>()> Make;
};

// The image is static because the lambda that uses it is called after this function has returned.
// The Qt contexts all share it, so the tests let one go before they make the next.
std::vector<Surface> Surfaces() {
    static QImage image(40, 40, QImage::Format_RGB32);
    return {
        {"Qt", [] { return std::make_unique<QtDeviceContext>(image); }},
        {"recording", [] { return std::make_unique<RecordingDeviceContext>(); }},
    };
}

// Only the face is set; the other fields keep the defaults of FontRequest.
FontRequest Named(std::string face) {
    FontRequest request;
    request.Face = std::move(face);
    return request;
}

TEST(DeviceContext, StartsInTheSameStateEverywhere) {
    for (const Surface& surface : Surfaces()) {
        const auto dc = surface.Make();
        // Checked apart from the next line, which would also pass if both handles were None.
        EXPECT_NE(dc->CurrentFont(), FontHandle::None) << surface.Name;
        EXPECT_EQ(dc->CurrentFont(), dc->StockFont()) << surface.Name;
        EXPECT_EQ(dc->GetBkMode(), BackgroundMode::Opaque) << surface.Name;
        EXPECT_EQ(dc->GetBkColor(), Rgb(255, 255, 255)) << surface.Name;
        EXPECT_EQ(dc->GetTextColor(), Rgb(0, 0, 0)) << surface.Name;
        EXPECT_EQ(dc->GetTextCharacterExtra(), 0) << surface.Name;
        EXPECT_EQ(dc->GetTextAlign(), TA_LEFT | TA_TOP) << surface.Name;
    }
}

// What a step gives, in words: a font by its name in the step ("stock", "a", "b", "c", "none"),
// or a yes or no.
class Fonts {
public:
    // Creates both fonts but selects neither, so each step starts with the stock font current.
    Fonts(DeviceContext& dc)
        : dc(dc), a(dc.CreateFont(Named("Arial"))), b(dc.CreateFont(Named("Courier New"))) {}
    // None is tested first because c holds None until a step sets it; otherwise an empty handle
    // would be named "c".
    std::string Name(FontHandle font) const {
        return font == FontHandle::None ? "none"
               : font == dc.StockFont() ? "stock"
               : font == a              ? "a"
               : font == b              ? "b"
               : font == c              ? "c"
                                        : "other";
    }
    static std::string Name(bool yes) { return yes ? "yes" : "no"; }

    DeviceContext& dc;
    const FontHandle a;
    const FontHandle b;
    FontHandle c = FontHandle::None;
};

// Do returns what its calls gave, in the words of Fonts, and Current names the font selected once
// it is done. A step with nothing to report returns an empty string.
struct Step {
    const char* What;
    std::function<std::string(Fonts&)> Do;
    std::string Result;
    std::string Current;
};

TEST(DeviceContext, FontHandlesFollowOneSetOfRulesOnEveryContext) {
    const std::vector<Step> steps = {
        {"selecting a font gives the one it displaces",
         [](Fonts& f) { return f.Name(f.dc.SelectFont(f.a)); }, "stock", "a"},
        {"an unknown handle selects nothing",
         [](Fonts& f) { return f.Name(f.dc.SelectFont(static_cast<FontHandle>(999))); }, "none",
         "stock"},
        {"the stock font cannot be deleted",
         [](Fonts& f) { return Fonts::Name(f.dc.DeleteFont(f.dc.StockFont())); }, "no", "stock"},
        {"deleting the current font puts the stock one back",
         [](Fonts& f) {
             // The font must be selected before it is deleted, since the rule is about losing the
             // current font.
             f.dc.SelectFont(f.a);
             return Fonts::Name(f.dc.DeleteFont(f.a));
         },
         "yes", "stock"},
        {"a deleted font is unknown",
         [](Fonts& f) {
             // Selecting the deleted font gives "none" and deleting it again gives "no", which
             // together make "noneno".
             f.dc.DeleteFont(f.a);
             return f.Name(f.dc.SelectFont(f.a)) + Fonts::Name(f.dc.DeleteFont(f.a));
         },
         "noneno", "stock"},
        {"a kept font is current",
         [](Fonts& f) {
             f.dc.KeepFontCurrent(f.b);
             return std::string();
         },
         "", "b"},
        {"keeping another deletes the one kept before",
         [](Fonts& f) {
             // Keeping c deletes b, so selecting b afterwards gives None and leaves c current.
             f.dc.KeepFontCurrent(f.b);
             f.c = f.dc.CreateFont(Named("Arial"));
             f.dc.KeepFontCurrent(f.c);
             return f.Name(f.dc.SelectFont(f.b));
         },
         "none", "c"},
        {"the caller's font, selected in between, is not touched",
         [](Fonts& f) {
             // The caller's a is current when c replaces the kept b. Only b may be deleted:
             // selecting a still works and displaces c, and selecting b gives None, hence "cnone"
             // with a current. Either order of the two selections gives the same result.
             f.dc.KeepFontCurrent(f.b);
             f.dc.SelectFont(f.a);
             f.c = f.dc.CreateFont(Named("Arial"));
             f.dc.KeepFontCurrent(f.c);
             return f.Name(f.dc.SelectFont(f.a)) + f.Name(f.dc.SelectFont(f.b));
         },
         "cnone", "a"},
        {"a kept font that the caller deleted is no trouble",
         [](Fonts& f) {
             // The caller deletes b while it is the kept font, so keeping a next meets a handle
             // that is already gone. That must not stop a from becoming current.
             f.dc.KeepFontCurrent(f.b);
             f.dc.DeleteFont(f.b);
             f.dc.KeepFontCurrent(f.a);
             return f.Name(f.dc.SelectFont(f.b));
         },
         "none", "a"},
        {"keeping an unknown font changes nothing",
         [](Fonts& f) {
             // The handle 999 was never given out by this context, so a must remain selected.
             f.dc.SelectFont(f.a);
             f.dc.KeepFontCurrent(static_cast<FontHandle>(999));
             return std::string();
         },
         "", "a"},
    };
    for (const Surface& surface : Surfaces()) {
        for (const Step& step : steps) {
            // Each step gets its own context and fonts. The steps are therefore independent of one
            // another, and a new one can be put anywhere in the list.
            const auto dc = surface.Make();
            Fonts fonts(*dc);
            // Do must run before the check of CurrentFont below, which looks at the state the step
            // leaves behind.
            EXPECT_EQ(step.Do(fonts), step.Result) << surface.Name << ": " << step.What;
            EXPECT_EQ(fonts.Name(dc->CurrentFont()), step.Current)
                << surface.Name << ": " << step.What;
        }
    }
}

}  // namespace
}  // namespace kestrix::platform::gdi
