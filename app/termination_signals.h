// SPDX-License-Identifier: MIT
#pragma once

#include <csignal>

#include <QObject>

class QSocketNotifier;

namespace kestrix::app {

// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C in a terminal, the terminal closing) become an
// ordinary request to end, delivered on the GUI thread through the message loop, so the program
// ends the way closing its window ends it. A second signal while the first is still being served
// takes the signal's default action, which ends the process at once without a core dump; only
// the SIGHUP that comes with a SIGTERM (or the reverse), as a session's end sends them, belongs
// to the same request. A signal that the program was started with ignored (as nohup and
// `trap ''` leave SIGHUP and SIGINT, and a shell its background jobs' SIGINT) stays ignored: who
// started it asked for that.
// One at a time: the handlers are process-wide.
class TerminationSignals final : public QObject {
    Q_OBJECT

public:
    TerminationSignals();
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // A descriptor that has something to read from the moment a signal asks the program to end
    // until the request is delivered: what a wait outside the message loop watches to give up.
    // -1 when the signals keep their default action.
    int WakeUp() const { return readEnd_; }
    // Whether a signal has asked the program to end.
    bool Asked() const;

Q_SIGNALS:
    void Requested(int signalNumber);

private:
    void Drain();

    int readEnd_ = -1;
    int writeEnd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    // The signals given to this object's handler, which it hands back to their default action.
    sigset_t handled_{};
};

}  // namespace kestrix::app
