#pragma once
#include <string>

class ModelNode;

namespace testsupport {

// A loaded model in one line, children in list order: each mesh as
// "[x y z/u v, ... | a b c, ...]", a link without a mesh as "[-]". Null gives "null".
std::string describeModel(const ModelNode* root);

}  // namespace testsupport
