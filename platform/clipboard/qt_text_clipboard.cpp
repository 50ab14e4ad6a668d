// SPDX-License-Identifier: MIT
#include "platform/clipboard/qt_text_clipboard.h"

#include <QtGui/qguiapplication_platform.h>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <xcb/xcb.h>

#include "platform/clipboard/x11_selection_reader.h"
#include "platform/text/latin1.h"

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
        if (const std::optional<char> byte = Latin1Of(c)) {
            bytes.push_back(*byte);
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
    return FromLatin1(text);
}

namespace {

// The display the toolkit is connected to, by whatever it was chosen: the server at the other
// end of the toolkit's own connection.
std::optional<std::string> ToolkitsXDisplay() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return std::nullopt;
    }
    return XDisplayNameOfSocket(xcb_get_file_descriptor(x11->connection()));
}

}  // namespace

core::ClipboardText QtTextClipboard::GetText() {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    // On X the toolkit waits 5 s for an owner that does not answer, so another program's text is
    // fetched here, with a shorter limit. Our own text is at hand without asking anyone.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !clipboard.ownsClipboard()) {
        const std::optional<std::string> display = ToolkitsXDisplay();
        if (!display) {
            return {core::ClipboardText::Status::CannotOpen, {}};
        }
        SelectionText selection = ReadClipboardSelection(*display);
        if (selection.Result != core::ClipboardText::Status::Text) {
            return {selection.Result, {}};
        }
        if (selection.Utf8) {
            return {core::ClipboardText::Status::Text,
                    ToSingleByteText(QString::fromUtf8(selection.Bytes))};
        }
        return {core::ClipboardText::Status::Text, std::move(selection.Bytes)};
    }
    const QMimeData* data = clipboard.mimeData();
    if (data == nullptr || !data->hasText()) {
        return {};
    }
    const QString text = data->text();
    if (static_cast<std::size_t>(text.size()) > MaxPasteBytes) {
        return {core::ClipboardText::Status::CannotOpen, {}};
    }
    return {core::ClipboardText::Status::Text, ToSingleByteText(text)};
}

bool QtTextClipboard::SetText(std::string_view text) {
    QGuiApplication::clipboard()->setText(FromSingleByteText(text));
    return true;
}

}  // namespace kestrix::platform
