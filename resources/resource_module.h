// The handle of the resources of the module this file is linked into, for
// AfxInitExtensionModule: its instance handle in the 32-bit build, the address of
// its embedded .res file natively.
#pragma once

void* zowpResourceModule();
