// The management dialogs come from the library's templates and string table.
#include "support/ResourceChainEnvironment.h"

ZOWP_JOIN_RESOURCE_CHAIN();
