#pragma once

namespace Vexo {

// Progress of an asynchronous scene load. Loading stops at 0.9 while activation is held back;
// setting allowSceneActivation lets it finish at the end of a frame.
class AsyncOperation final {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class Engine;
    int buildIndex_ = -1;
    float progress_ = 0;
    bool done_ = false;
};

} // namespace Vexo
