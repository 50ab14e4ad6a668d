// SPDX-License-Identifier: MIT
#include "platform/gdi/font_faces.h"

#include <algorithm>

#include <QFont>
#include <QString>

#include "core/ascii_case.h"
#include "platform/text/latin1.h"

namespace kestrix::platform::gdi {

namespace {
bool SameFace(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](char x, char y) { return core::AsciiLower(x) == core::AsciiLower(y); });
}
}  // namespace

std::string_view StandInFor(std::string_view face) {
    const auto* found = std::ranges::find_if(
        FaceStandIns, [face](const FaceStandIn& entry) { return SameFace(entry.Requested, face); });
    return found == FaceStandIns.end() ? face : found->StandIn;
}

void RegisterFaceStandIns() {
    for (const FaceStandIn& entry : FaceStandIns) {
        QFont::insertSubstitution(FromLatin1(entry.Requested), FromLatin1(entry.StandIn));
    }
}

}  // namespace kestrix::platform::gdi
