// createPart of the template that makes this part kind.
#include "parts/postlist/ZoPartPostList.h"
#include "plugin/src/templates/part_templates.h"

CZoPart* CZoPartTemplatePostList::createPart(CZoPart* parent) const { return new CZoPartPostList(this, parent); }
