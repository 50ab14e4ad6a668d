// SPDX-License-Identifier: MIT
#include "platform/gdi/font_faces.h"

#include <algorithm>
#include <cctype>

#include <QFont>
#include <QString>

namespace kestrix::platform::gdi {

namespace {
bool SameFace(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

QString ToQString(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

std::string_view StandInFor(std::string_view face) {
    const auto* found = std::ranges::find_if(
        FaceStandIns, [face](const FaceStandIn& entry) { return SameFace(entry.Requested, face); });
    return found == FaceStandIns.end() ? face : found->StandIn;
}

void RegisterFaceStandIns() {
    for (const FaceStandIn& entry : FaceStandIns) {
        QFont::insertSubstitution(ToQString(entry.Requested), ToQString(entry.StandIn));
    }
}

}  // namespace kestrix::platform::gdi
