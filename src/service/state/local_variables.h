#pragma once
// Built-in properties by name: the reader gives what a synchronisation carries for a listed
// name, the writer puts a received value into the running instance. Both are fixed tables of the
// engine's own property names; a property the engine has no use for reads as a fixed neutral
// value and cannot be written.
#include <optional>
#include <string_view>

#include "platform/base/value.h"
#include "platform/instance.h"
#include "service/state/scene.h"

namespace cf::service {

// Nothing for a name outside the table (letter case counts).
std::optional<Value> local_variable_get(const Instance& inst, const Scene& scene,
                                        std::string_view name);
// A name outside the table, a text, or a number that is not finite is ignored.
void local_variable_set(Instance& inst, std::string_view name, const Value& value);

std::size_t local_variable_reader_size();
std::size_t local_variable_writer_size();

}  // namespace cf::service
