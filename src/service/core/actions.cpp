/*
 * Performs queued records by looking up the handler registered for each record's type. The
 * accessors read the front of the queue, which the loop leaves in place until its handler returns,
 * so callbacks see the record being performed. Records that a handler pushes join the back and are
 * performed by the same loop while its passes last.
 */
#include "service/core/actions.h"

#include <stdexcept>

namespace cf::service {

void ActionQueue::on(int type, Handler handler) {
  // A second registration for an id throws and leaves the first handler in place.
  if (!handlers_.emplace(type, std::move(handler)).second) {
    throw std::logic_error("action " + std::to_string(type) + " has two handlers");
  }
}

void ActionQueue::perform(const ActionRecord& record) {
  if (record.type == action::kNone) return;
  const auto it = handlers_.find(record.type);
  // An id without a handler is reported and skipped; the loop still removes its record, so it
  // cannot block those behind it.
  if (it == handlers_.end()) {
    errors_.error("Unknown action ID: " + std::to_string(record.type));
    return;
  }
  it->second(record);
}

void ActionQueue::run_loop() {
  int passes = 0;
  if (!in_action_) {
    in_action_ = true;
    // The flag is cleared on every way out of the block, a throwing handler included; left set, it
    // would stop all later loops.
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{in_action_};
    do {
      ++passes;
      if (!queue_.empty()) {
        // The head stays queued while it is performed so that callbacks can read it; a copy
        // keeps it alive should a callback move the queue.
        const ActionRecord head = queue_.front();
        perform(head);
      }
      // On an empty queue this does nothing, which makes the one guaranteed pass harmless. Records
      // left at the pass limit wait for the next call.
      orv_action_goto_next();
    } while (!queue_.empty() && passes < kActionsPerFrame);
  }
  if (passes == kActionsPerFrame) errors_.error("Aplication hung on retrieving DLL action-info.");
}

const ActionArgument* ActionQueue::argument(std::size_t index) const {
  if (queue_.empty() || index >= queue_.front().args.size()) return nullptr;
  return &queue_.front().args[index];
}

int ActionQueue::orv_action_get_id() const {
  return queue_.empty() ? 0 : queue_.front().type;
}

std::int64_t ActionQueue::orv_action_get_sender() const {
  return queue_.empty() ? 0 : queue_.front().from;
}

Value ActionQueue::orv_action_get_argument_real(std::size_t index) const {
  const ActionArgument* a = argument(index);
  return a ? a->value : Value();
}

std::string ActionQueue::orv_action_get_argument_string(std::size_t index) const {
  return to_display(orv_action_get_argument_real(index));
}

std::string ActionQueue::orv_action_get_argument_name(std::size_t index) const {
  const ActionArgument* a = argument(index);
  return a ? a->name : std::string();
}

bool ActionQueue::action_get_argument_isreal(std::size_t index) const {
  return orv_action_get_argument_real(index).is_number();
}

Value ActionQueue::orv_action_get_argument(std::size_t index) const {
  errors_.verify();
  return orv_action_get_argument_real(index);
}

std::size_t ActionQueue::orv_action_goto_next() {
  if (!queue_.empty()) queue_.pop_front();
  return queue_.size();
}

}  // namespace cf::service
