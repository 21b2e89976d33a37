// registerPartTemplates: hands the four templates to the host's engineer.
#include "host/ZoEngineer.h"
#include "plugin/src/function_table.h"
#include "plugin/src/templates/part_templates.h"

namespace zowp {

void registerPartTemplates() {
    CZoEngineer* engineer = CZoEngineer::getInstance();
    if (engineer == nullptr) return;
    // The engineer owns each template from registration on.
    engineer->registerPartTemplate(new CZoPartTemplatePostList);
    engineer->registerPartTemplate(new CZoPartTemplatePostContent);
    engineer->registerPartTemplate(new CZoPartTemplateWpWidgetArea);
    engineer->registerPartTemplate(new CZoPartTemplateWpLoginButton);
}

}  // namespace zowp
