// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QSocketNotifier;

namespace kestrix::app {

// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C in a terminal, the terminal closing) become an
// ordinary request to end, delivered on the GUI thread through the message loop, so the program
// ends the way closing its window ends it. A second signal while the first is still being served
// takes the signal's default action, which ends the process at once without a core dump; only
// the SIGHUP that comes with a SIGTERM (or the reverse), as a session's end sends them, belongs
// to the same request.
// One at a time: the handlers are process-wide.
class TerminationSignals final : public QObject {
    Q_OBJECT

public:
    TerminationSignals();
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

Q_SIGNALS:
    void Requested(int signalNumber);

private:
    void Drain();

    int readEnd_ = -1;
    int writeEnd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kestrix::app
