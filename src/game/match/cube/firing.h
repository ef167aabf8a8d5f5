#pragma once
// The fire control, reloads and drinks, by the item table.
namespace cf::match {

class Cube;
struct ItemRow;

class Firing final {
 public:
  explicit Firing(Cube& c) : c_(c) {}
  void fire();
  void key_r();
  void cancel();
  // Timers 2 to 9: reloads and drinks; true when the index was one of them.
  bool timer(int index);

 private:
  void begin_reload(const ItemRow& row);
  void begin_drink(const ItemRow& row);
  void shoot(const ItemRow& row, double direction);
  // What the pending reload or drink was started for, so that an old timer adds nothing.
  int pending_timer_ = -1;
  Cube& c_;
};

}  // namespace cf::match
