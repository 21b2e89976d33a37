// createPart of the template that makes this part kind.
#include "parts/postcontent/ZoPartPostContent.h"
#include "plugin/src/templates/part_templates.h"

CZoPart* CZoPartTemplatePostContent::createPart(CZoPart* parent) const { return new CZoPartPostContent(this, parent); }
