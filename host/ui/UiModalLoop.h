#pragma once
// The modal run of a top-level window, as a dialog box's: the window is shown modally and the
// loop runs until end() is called or the window is destroyed. Hiding the window does not end
// it: a dialog steps aside while the user picks in the drawing and comes back to the same run.
// For the .cpp files of ui/ only.

class QEventLoop;
class QWidget;

namespace vdui
{
class ModalLoop
{
public:
    ModalLoop() = default;
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;

    // Shows the window modally and runs until end() or the window's destruction; at once when
    // end() was called before.
    void run(QWidget* window);
    // Ends the run (from inside it: the loop returns once the current message is handled).
    void end();
    bool isRunning() const { return m_loop != nullptr; }
    bool isEnded() const { return m_ended; }

private:
    QEventLoop* m_loop = nullptr;
    bool m_ended = false;
};
} // namespace vdui
