// SPDX-License-Identifier: MIT
#include "platform/gdi/font_faces.h"

#include <algorithm>

#include <QFont>
#include <QString>
#include <QStringList>

#include "core/ascii_case.h"
#include "desktop/latin1.h"

namespace kestrix::platform::gdi {

namespace {
// Finds fallback faces in one table, ignoring ASCII case, and registers them with Qt, so that
// widgets and the drawing layer, which calls StandInsFor itself, follow the same choices.
bool SameFace(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](char x, char y) { return core::AsciiLower(x) == core::AsciiLower(y); });
}
}  // namespace

std::span<const std::string_view> StandInsFor(std::string_view face) {
    const auto* found = std::ranges::find_if(
        FaceStandIns, [face](const FaceStandIn& entry) { return SameFace(entry.Requested, face); });
    if (found == FaceStandIns.end()) {
        return {};
    }
    // Unused slots are empty views: Courier New fills one of two, so its span has length 1. The
    // span points into the static table and stays valid.
    const auto end = std::ranges::find(found->StandIns, std::string_view());
    return {found->StandIns.begin(), end};
}

void RegisterFaceStandIns() {
    for (const FaceStandIn& entry : FaceStandIns) {
        // Without a family name there is nothing to substitute for; QtDeviceContext::FontFor looks
        // this entry up directly.
        if (entry.Requested.empty()) {
            continue;
        }
        QStringList standIns;
        for (const std::string_view standIn : StandInsFor(entry.Requested)) {
            standIns.append(desktop::FromLatin1(standIn));
        }
        QFont::insertSubstitutions(desktop::FromLatin1(entry.Requested), standIns);
    }
}

}  // namespace kestrix::platform::gdi
