#pragma once
// A peer that goes away is a failed write, not the end of the program: where the system would
// end it with a signal (SIGPIPE), the signal is ignored. Windows has no such signal.
namespace cf {

void ignore_broken_pipes();

}  // namespace cf
