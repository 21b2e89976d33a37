// The widget area part as the host makes it from the "wp-widget-area" template.
#pragma once

#include "parts/widgetarea/ZoPartWpWidgetArea.h"
#include "plugin/src/templates/part_templates.h"
#include "support/AttachedPart.h"

using WidgetArea = AttachedPart<CZoPartWpWidgetArea, CZoPartTemplateWpWidgetArea>;
