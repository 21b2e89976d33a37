// Natively the module's resources are the embedded .res file.
#include "resource_module.h"

#include "platform/resource_blob.h"

extern const unsigned char zowpResData[];
extern const std::size_t zowpResSize;

void* zowpResourceModule() {
    static ZoResourceBlob blob{zowpResData, zowpResSize};
    return &blob;
}
