// SPDX-License-Identifier: MIT
#include "platform/clipboard/qt_text_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace kestrix::platform {

std::string ToSingleByteText(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c.isNull()) {
            break;
        }
        if (c.unicode() <= 0xFF) {
            bytes.push_back(static_cast<char>(c.unicode()));
            continue;
        }
        bytes.push_back('?');
        if (c.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            ++i;
        }
    }
    return bytes;
}

QString FromSingleByteText(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

bool QtTextClipboard::HasText() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

std::optional<std::string> QtTextClipboard::GetText() {
    return ToSingleByteText(QGuiApplication::clipboard()->text());
}

bool QtTextClipboard::SetText(std::string_view text) {
    QGuiApplication::clipboard()->setText(FromSingleByteText(text));
    return true;
}

}  // namespace kestrix::platform
