// Off Windows the special links carry no icons.
#include "launch/system_links.h"

namespace zelk {

class LinkIcon {};

void LinkIconDeleter::operator()(LinkIcon* icon) const { delete icon; }

}  // namespace zelk
