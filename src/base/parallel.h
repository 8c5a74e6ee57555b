// Splitting independent work over the machine's two cores.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace pivrawf::parallel {

// The work below goes to one second thread kept for the whole process
// (started on first use), so a command that splits several phases does
// not pay for a new thread, and a sleeping core's wake-up, each time.

// Whether the process may run on two cores at once (its affinity allows
// it), so that work given to a second thread can run beside this one.
bool hasSecondCore();

// Waits until `a` no longer holds `old` and returns what it holds then:
// spinning for up to `spin` first, since a wake-up from sleep can take
// longer than the wait itself, then asleep (the writer must notify).
uint32_t awaitChange(const std::atomic<uint32_t>& a, uint32_t old, std::chrono::nanoseconds spin);

// Starts the second thread now, with `first` as the first thing it runs,
// before any work given to it (for set-up that must happen on that
// thread, such as its heap), and returns without waiting for it: a core
// that sleeps can take milliseconds to wake. False when it was already
// started, or there is no second core or thread.
bool startSecondThread(const std::function<void()>& first);

// Gives the second thread something to do while it stays awake between
// pieces of work: `step` is called again and again with the steady
// clock's time in nanoseconds, does one small piece (about a millisecond
// at most) and says whether it did anything. Set before the second thread
// starts.
void whileAwake(bool (*step)(int64_t nowNanos));

// A notice that work for the second thread follows within milliseconds:
// it stays awake for it instead of sleeping.
void expectWork();

// Runs `there` on the second thread while `here` runs on this one, and
// returns when both are done; an exception from either is rethrown here
// (here's first). When the second thread is busy (work split again from
// within a half), `there` gets a thread of its own. Without a second core,
// or when no thread can be started, they run one after the other.
void onTwoThreads(const std::function<void()>& here, const std::function<void()>& there);

// As onTwoThreads, but `there` gets a thread of its own (or runs after
// `here` when none can be started): for a small piece beside a long one
// that may itself split work over the second thread.
void onOwnThread(const std::function<void()>& here, const std::function<void()>& there);

// Runs fn(begin, end) over [0, n) in chunks of `chunk` items, which this
// thread and the second one take in turn as each finishes its previous
// one, so neither idles while the other still has work, whatever the
// items cost. With fewer than `threshold` items, fn(0, n) runs here alone.
// Returns when every chunk is done; an exception from a chunk is rethrown
// here (the other thread still finishes the remaining chunks). The chunks
// must not share mutable state.
void forChunks(size_t n, size_t chunk, size_t threshold, const std::function<void(size_t begin, size_t end)>& fn);

}  // namespace pivrawf::parallel
