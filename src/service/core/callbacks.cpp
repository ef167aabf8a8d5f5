/*
 * Checks script numbers both when a slot is set and when it is run. A refused value leaves the
 * slot's earlier script in place, and a number that names no script at run time gives a default
 * Value instead of a call.
 */
#include "service/core/callbacks.h"

#include "service/core/whole_number.h"
namespace cf::service {

bool Callbacks::names_script(int script) const {
  // The empty-slot mark -1 is ruled out before the host is asked.
  return script != -1 && host_.script_exists(ScriptId(script));
}

void Callbacks::set(Callback slot, const Value& script) {
  if (!script.is_number()) {
    errors_.error(
        "When calling a orv_script_* funcion, a real value is required. Please note that the "
        "script name should not be between quotes");
    return;
  }
  // NaN or a number beyond every script's: no script has it.
  const int number = checked_whole(script.number()).value_or(-1);
  if (!names_script(number)) {
    errors_.error(
        "server_script_*: The script provided does not exist. Please make sure you haven't got "
        "a resource with the same name as the script");
    return;
  }
  if (slot == Callback::chat_verify) errors_.verify();
  slots_[static_cast<std::size_t>(slot)] = number;
}

Value Callbacks::run(Callback slot, const std::vector<Value>& args) {
  return run_script(get(slot), args);
}

Value Callbacks::run_script(int script, const std::vector<Value>& args) {
  if (!names_script(script)) return Value();
  return host_.run_script(ScriptId(script), args);
}

}  // namespace cf::service
