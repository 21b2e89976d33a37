// createPart of the template that makes this part kind.
#include "parts/widgetarea/ZoPartWpWidgetArea.h"
#include "plugin/src/templates/part_templates.h"

CZoPart* CZoPartTemplateWpWidgetArea::createPart(CZoPart* parent) const { return new CZoPartWpWidgetArea(this, parent); }
