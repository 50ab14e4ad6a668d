// SPDX-License-Identifier: MIT
#include "resources/sound_resources.h"

#include <QResource>
#include <QString>

#include <algorithm>
#include <cctype>

namespace kestrix::resources {

std::span<const std::byte> FindSoundResource(std::string_view name) {
    // Only plain names: nothing that could climb out of the sounds folder.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
    });
    if (!plain) {
        return {};
    }
    const QString path =
        QStringLiteral(":/sounds/%1.wav")
            .arg(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())).toUpper());
    const QResource resource(path);
    // The sounds are stored uncompressed so they can be handed out in place.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
        return {};
    }
    return {reinterpret_cast<const std::byte*>(resource.data()),
            static_cast<std::size_t>(resource.size())};
}

}  // namespace kestrix::resources
