// Off Windows, programs carry no version information Zelk reads.
#include "catalog/new_entry_name.h"

namespace zelk {

std::string ProgramDescription(const std::string&) { return {}; }

}  // namespace zelk
