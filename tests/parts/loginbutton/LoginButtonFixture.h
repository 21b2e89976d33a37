// The login button part as the host makes it from the "wp-login-button" template.
#pragma once

#include "parts/loginbutton/ZoPartWpLoginButton.h"
#include "plugin/src/templates/part_templates.h"
#include "support/AttachedPart.h"

using LoginButton = AttachedPart<CZoPartWpLoginButton, CZoPartTemplateWpLoginButton>;
