#pragma once
// The four operations of a game update that the update window drives.
namespace cf::windows {

class UpdateOperations {
 public:
  virtual ~UpdateOperations() = default;
  // -1 until the service has said, then 1 (an update is available) or 0.
  virtual int check() = 0;
  virtual void start() = 0;
  // The fraction done, 0 to 1.
  virtual double progress() = 0;
  // Completes the update and ends the game.
  virtual void apply() = 0;
};

}  // namespace cf::windows
