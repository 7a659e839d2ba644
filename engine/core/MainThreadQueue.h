#pragma once
// Hands work from other threads (platform libraries that answer on their own thread) to the game
// loop: Post from anywhere, and the queued calls run at the start of the next frame, in order.
#include <functional>

namespace tavlo {

class MainThreadQueue {
 public:
  static void Post(std::function<void()> fn);
  // Runs what is queued (the engine does this once a frame).
  static void Drain();
  static void Clear();
  // Hooks the queue into the frame; call once from the main thread before other threads post.
  static void Ensure();
};

}  // namespace tavlo
