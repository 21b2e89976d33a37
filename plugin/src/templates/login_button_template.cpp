// createPart of the template that makes this part kind.
#include "plugin/src/templates/part_templates.h"

CZoPart* CZoPartTemplateWpLoginButton::createPart(CZoPart* /*parent*/) const {
    return nullptr;  // the part class arrives with its own change
}
