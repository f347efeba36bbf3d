#include "search/search.h"

namespace Search {
void registerForms() {}
}  // namespace Search
