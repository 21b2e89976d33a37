// style.css and functions.php of the generated theme.
#include "output/theme_files.h"

#include <set>

#include "host/ZoEngineer.h"
#include "output/php_text.h"

namespace zohost {

namespace {

// A header value stays on its line and inside the comment.
std::string headerValue(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    for (std::size_t at; (at = text.find("*/")) != std::string::npos;) text.replace(at, 2, "* /");
    return text;
}

std::string php(const CString& text) { return phpString(text).toUtf8(); }

// Categories with every parent before its children.
std::vector<const CZoCategory*> parentsFirst(const CategoryMap& categories) {
    std::vector<const CZoCategory*> ordered;
    std::set<CString> placed;
    while (ordered.size() < categories.size()) {
        const std::size_t before = ordered.size();
        for (const auto& [name, category] : categories)
            if (!placed.count(name) && (category.parent.IsEmpty() || placed.count(category.parent))) {
                ordered.push_back(&category);
                placed.insert(name);
            }
        if (ordered.size() == before) break;  // a loop: the reader refuses those
    }
    return ordered;
}

}  // namespace

std::string themeStyleSheet(const HostSite& site) {
    const ThemeInfo& t = site.theme;
    std::string css = "/*\nTheme Name: " + headerValue(t.name) + "\n";
    if (!t.uri.empty()) css += "Theme URI: " + headerValue(t.uri) + "\n";
    if (!t.author.empty()) css += "Author: " + headerValue(t.author) + "\n";
    if (!t.description.empty()) css += "Description: " + headerValue(t.description) + "\n";
    css += "Version: " + headerValue(t.version.empty() ? "1.0" : t.version) + "\n";
    // The header fields WordPress's theme upload and theme directory look for: the
    // oldest WordPress meant to run the theme, the one the WordPress end-to-end
    // test runs it on (tests/wordpress), the PHP its code needs, WordPress's license.
    css += "Requires at least: 5.0\nTested up to: 6.1\nRequires PHP: 7.0\n";
    css += "License: GNU General Public License v2 or later\nLicense URI: https://www.gnu.org/licenses/gpl-2.0.html\n";
    css += "Text Domain: " + themeSlug(site) + "\n*/\n";
    return css;
}

std::string themeSlug(const HostSite& site) {
    std::string slug;
    for (const char c : site.theme.name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (letter || (c >= 'A' && c <= 'Z'))
            slug += letter ? c : static_cast<char>(c - 'A' + 'a');
        else if (!slug.empty() && slug.back() != '-')
            slug += '-';
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    return slug.empty() ? "zohost-theme" : slug;
}

std::string themeFunctions(const HostSite& site, const std::vector<CString>& widgetAreaNames) {
    CZoEngineer* engineer = CZoEngineer::getInstance();
    std::vector<CZoPostType*> postTypes;
    std::vector<CZoTaxonomy*> taxonomies;
    if (engineer) {
        engineer->getAllPostTypes(postTypes);
        engineer->getAllTaxonomies(taxonomies, u"");
    }
    std::string text = "<?php\n/*\n * Theme functions of " + headerValue(site.theme.name) +
                       ", written by zohost.\n */\n\n"
                       "add_theme_support( 'post-thumbnails' );\n"
                       "add_theme_support( 'title-tag' );\n\n"
                       "add_action( 'wp_enqueue_scripts', function () {\n"
                       "\twp_enqueue_style( 'zohost-theme', get_stylesheet_uri() );\n"
                       "} );\n\n";

    text += "add_action( 'init', function () {\n";
    for (const CZoPostType* type : postTypes) {
        if (type->isBuiltIn()) continue;
        text += "\tregister_post_type( " + php(type->getIdentifier()) + ", array(\n\t\t'label'       => " +
                php(type->getLabel()) +
                ",\n\t\t'public'      => true,\n\t\t'has_archive' => true,\n"
                "\t\t'supports'    => array( 'title', 'editor', 'thumbnail', 'excerpt', 'comments' ),\n\t) );\n";
    }
    for (const CZoTaxonomy* taxonomy : taxonomies) {
        if (taxonomy->isBuiltIn()) continue;
        text += "\tregister_taxonomy( " + php(taxonomy->getIdentifier()) + ", " + php(taxonomy->getPostType()) +
                ", array(\n\t\t'label'             => " + php(taxonomy->getLabel()) +
                ",\n\t\t'hierarchical'      => " + (taxonomy->isCategoryFormat() ? "true" : "false") +
                ",\n\t\t'public'            => true,\n\t\t'show_admin_column' => true,\n\t) );\n";
    }
    text += "} );\n\n";

    // Categories become terms once, when the theme is switched on.
    std::string terms;
    for (const CZoTaxonomy* taxonomy : taxonomies)
        for (const CZoCategory* c : parentsFirst(taxonomy->getCategories()))
            terms += "\t\tarray( " + php(taxonomy->getIdentifier()) + ", " + php(c->name) + ", " + php(c->parent) +
                     ", " + php(c->description) + " ),\n";
    if (!terms.empty())
        text += "add_action( 'after_switch_theme', function () {\n\t$terms = array(\n" + terms +
                "\t);\n\tforeach ( $terms as $term ) {\n"
                // term_exists and wp_insert_term take slashed text (they strip one level
                // of backslashes): slashed, a name reaches WordPress as typed.
                "\t\tif ( term_exists( wp_slash( $term[1] ), $term[0] ) ) {\n\t\t\tcontinue;\n\t\t}\n"
                "\t\t$parent = '' === $term[2] ? null : term_exists( wp_slash( $term[2] ), $term[0] );\n"
                "\t\twp_insert_term( wp_slash( $term[1] ), $term[0], array(\n"
                "\t\t\t'description' => wp_slash( $term[3] ),\n"
                "\t\t\t'parent'      => is_array( $parent ) ? (int) $parent['term_id'] : 0,\n"
                "\t\t) );\n\t}\n} );\n\n";

    // The widget areas. The widget-area part's code asks dynamic_sidebar for the id
    // made of its name ("zo-wp-widget-area-" and the name's MD5 in hexadecimal): a
    // name would be looked up through WordPress's slug of it, and names that differ
    // in case or punctuation only slug alike. The hexadecimal id is its own slug.
    // The markup matches the editor's sample widgets.
    text += "add_action( 'widgets_init', function () {\n";
    for (const CString& name : widgetAreaNames)
        text += "\tregister_sidebar( array(\n\t\t'name'          => " + php(name) +
                ",\n\t\t'id'            => 'zo-wp-widget-area-' . md5( " + php(name) +
                " ),\n\t\t'before_widget' => '<aside id=\"%1$s\" class=\"widget %2$s\">',\n"
                "\t\t'after_widget'  => '</aside>',\n"
                "\t\t'before_title'  => '<h1 class=\"widget-title\">',\n"
                "\t\t'after_title'   => '</h1>',\n\t) );\n";
    text += "} );\n";
    return text;
}

}  // namespace zohost
