/*
 * Supplies copy and insert hooks that ignore their arguments and answer true.
 */
#include "host/ZoPartTemplate.h"

bool CZoPartTemplate::onCopy(dom::Element*, CZoPart*) { return true; }
bool CZoPartTemplate::onInsert(dom::Element*, dom::Node*, CZoSite*, bool) { return true; }
