// The panel tests open dialogs of the library's templates.
#include "support/ResourceChainEnvironment.h"

ZOWP_JOIN_RESOURCE_CHAIN();
