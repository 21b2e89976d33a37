// createPart of the template that makes this part kind.
#include "parts/loginbutton/ZoPartWpLoginButton.h"
#include "plugin/src/templates/part_templates.h"

CZoPart* CZoPartTemplateWpLoginButton::createPart(CZoPart* parent) const { return new CZoPartWpLoginButton(this, parent); }
