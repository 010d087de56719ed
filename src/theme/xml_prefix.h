// Reading a config.xml that is not well-formed: the document keeps every element that was
// complete or open before the first error, as if the file had ended there.
#pragma once

#include <string_view>

namespace tinyxml2 {
class XMLDocument;
}

namespace zelk {

// Parses `content` into `document`. When the text is not well-formed, the document holds the
// longest prefix that ends after a tag and is well-formed once its open elements are closed.
// False when the text was not well-formed (the document may still hold the prefix).
bool ParseKeepingPrefix(tinyxml2::XMLDocument& document, std::string_view content);

}  // namespace zelk
