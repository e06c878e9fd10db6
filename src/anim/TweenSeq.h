#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Vexo {

// An asynchronous step: does its work and calls the continuation it is given once, at once or in
// a later frame (typically from a tween's completion).
using TweenStep = std::function<void(std::function<void()>)>;

// Runs asynchronous steps one after another. A TweenSeq is a handle: copies share one sequence,
// and the sequence stays alive while a step still holds its continuation, so a local TweenSeq
// may be started and dropped. Steps should capture their owner, not the sequence itself
// (a sequence that holds itself is never freed).
class TweenSeq final {
public:
    TweenSeq();

    // Appends a step; returns a key for Remove (steps cannot be compared).
    int Add(TweenStep step);
    // Removes the step added under `key`; false when there is none.
    bool Remove(int key);
    void Clear();
    // The caller's completion, run after each finished pass; replaces any earlier one.
    void OnComplete(std::function<void()> callback);

    // Runs the steps once; with no steps, completes at once. Restarting abandons an earlier run.
    void Start();
    // Runs the steps over and over; the completion runs after every pass. A pass whose steps all
    // end at once is repeated on the next frame, not in the same one.
    void StartCycle();
    // Stops the sequence: the steps are dropped, pending continuations do nothing and the
    // completion never runs. IsComplete becomes true.
    void Break();

    bool IsComplete() const;
    bool IsBroken() const;
    int Count() const;

    // True when both handles name the same sequence.
    bool operator==(const TweenSeq& other) const { return state_ == other.state_; }

private:
    static constexpr std::size_t kNoStep = static_cast<std::size_t>(-1);

    struct State {
        std::vector<std::pair<int, TweenStep>> seqL;
        std::function<void()> complCallBack;
        int nextKey = 1;
        bool breakSeq = false;
        bool IsComplete = false;
        bool cycled = false;
        // Changes with every step started and every break; a continuation is live only while it
        // still matches, so a stale or repeated call cannot run a step twice.
        unsigned token = 0;
        // Set while RunStep's loop runs the steps: a step that continues at once only queues the
        // next index. `drive` counts those loops; `passDrive` is the loop that began this pass.
        bool driving = false;
        std::size_t queued = kNoStep;
        unsigned drive = 0;
        unsigned passDrive = 0;
    };

    static void Run(bool cycled, std::shared_ptr<State> s);
    static void RunStep(std::shared_ptr<State> s, std::size_t index);
    static void Continue(std::shared_ptr<State> s, std::size_t index, unsigned token);
    static void FullComplete(std::shared_ptr<State> s);
    static void NextPassNextFrame(const std::shared_ptr<State>& s);

    std::shared_ptr<State> state_;
};

} // namespace Vexo
