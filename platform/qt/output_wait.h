// The Qt desktop while a write waits for a reader that is slow to take its bytes
// (pm::Backend::WaitingForOutput): the windows are painted and answer the window system, the
// pointer shows that the program is busy, and neither input nor a request to close reaches the
// program, whose one thread is inside the write.
#pragma once

#include <memory>

class QObject;

namespace pmqt {

class OutputWait {
public:
    OutputWait();
    ~OutputWait();
    OutputWait(const OutputWait &) = delete;
    OutputWait &operator=(const OutputWait &) = delete;

    // goesOn: Qt's pending events are processed, input held back for later; the first call
    // sets the busy pointer and starts refusing requests to close. Not goesOn: the wait is over,
    // the pointer and closing are as before. Does nothing off the application's thread.
    void Step(bool goesOn);

private:
    void End();

    std::unique_ptr<QObject> holdBack_;
};

} // namespace pmqt
