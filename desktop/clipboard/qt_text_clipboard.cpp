// SPDX-License-Identifier: MIT
#include "desktop/clipboard/qt_text_clipboard.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QInputEvent>
#include <QMimeData>

#include "desktop/clipboard/x11_selection_reader.h"
#include "desktop/latin1.h"

namespace kestrix::desktop {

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

// Notes when the X server stamped the latest input the program took: the key press or click
// that a paste answers, or one just before it.
class InputTimes final : public QObject {
public:
    InputTimes() {
        if (QCoreApplication::instance() != nullptr) {
            QCoreApplication::instance()->installEventFilter(this);
        }
    }
    ~InputTimes() override {
        if (QCoreApplication::instance() != nullptr) {
            QCoreApplication::instance()->removeEventFilter(this);
        }
    }
    InputTimes(const InputTimes&) = delete;
    InputTimes& operator=(const InputTimes&) = delete;

    // The latest time noted since the last call, if any: a paste asked for by no input (by a
    // screen reader) finds none.
    std::optional<std::uint32_t> Take() { return std::exchange(latest_, std::nullopt); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->isInputEvent()) {
            // The X server's clock, in milliseconds, which wraps round every 49 days.
            const auto stamp =
                static_cast<std::uint32_t>(static_cast<QInputEvent*>(event)->timestamp());
            if (stamp != 0) {
                latest_ = stamp;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::optional<std::uint32_t> latest_;
};

namespace {

// Whether the X server's time `stamp` comes before `than`, its clock wrapping round.
bool StampedBefore(std::uint32_t stamp, std::uint32_t than) {
    return static_cast<std::int32_t>(stamp - than) < 0;
}

// The keys that waited behind a paste are taken right after it ends. Beyond this, an answer is
// no longer theirs: it would only serve a paste that no input stamped, much later.
constexpr std::chrono::milliseconds BacklogTime{1000};

}  // namespace

QtTextClipboard::QtTextClipboard(int interrupt)
    : interrupt_(interrupt), inputTimes_(std::make_unique<InputTimes>()) {
    // Qt connects to the display named by its -display option, which the program also puts in
    // DISPLAY before the application object is made, or else to DISPLAY's. Opened by that very
    // name, the reader reaches the same server in every form a name may take: an IPv6 host, a
    // host name, a local socket that the server itself knows under another path.
    if (const char* display = std::getenv("DISPLAY"); display != nullptr && *display != '\0') {
        display_ = display;
    }
}

QtTextClipboard::~QtTextClipboard() = default;

core::ClipboardText QtTextClipboard::GetText() {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    // On X the toolkit waits 5 s for an owner that does not answer, so another program's text is
    // fetched here, with a shorter limit. Our own text is at hand without asking anyone.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !clipboard.ownsClipboard()) {
        return ReadFromOwner();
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

core::ClipboardText QtTextClipboard::ReadFromOwner() {
    using Clock = std::chrono::steady_clock;
    const std::optional<std::uint32_t> pressed = inputTimes_->Take();
    const Clock::time_point start = Clock::now();
    if (pressed && last_ && start - last_->EndedHere < BacklogTime &&
        StampedBefore(*pressed, last_->EndedAt)) {
        return last_->Text;
    }
    core::ClipboardText text{core::ClipboardText::Status::CannotOpen, {}};
    if (display_) {
        SelectionText selection = ReadClipboardSelection(*display_, interrupt_);
        if (selection.Result != core::ClipboardText::Status::Text) {
            text = {selection.Result, {}};
        } else if (selection.Utf8) {
            text = {core::ClipboardText::Status::Text,
                    ToSingleByteText(QString::fromUtf8(selection.Bytes))};
        } else {
            text = {core::ClipboardText::Status::Text, std::move(selection.Bytes)};
        }
    }
    const Clock::time_point end = Clock::now();
    if (pressed) {
        // The input came before the paste began, so the server's clock had gone at least this
        // far by its end: whatever it stamped earlier was pressed while this paste ran.
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(end - start);
        last_ = Answer{text, *pressed + static_cast<std::uint32_t>(took.count()), end};
    } else {
        last_.reset();
    }
    return text;
}

bool QtTextClipboard::SetText(std::string_view text) {
    QGuiApplication::clipboard()->setText(FromLatin1(text));
    return true;
}

}  // namespace kestrix::desktop
