<?php
/*
 * Widget area. Receives the part id, the list class (" zo-wp-widget-area" or
 * empty) and the widget-area name, the name escaped for a single-quoted
 * literal.
 *
 * The widget area is asked for by its id, which the host registers with the
 * widget-area name as its name and 'zo-wp-widget-area-' . md5( name ) as its id:
 * dynamic_sidebar() would look a name up through WordPress's slug of it, and names
 * that differ only in case or punctuation ("Sidebar (left)", "Sidebar left") slug
 * alike; the hexadecimal id is its own slug. The host registers the widget markup
 * the editor shows (before_widget '<aside id="%1$s" class="widget %2$s">',
 * after_widget '</aside>', before_title '<h1 class="widget-title">', after_title
 * '</h1>'), so that the style targets apply to the exported theme as to the preview.
 */
?>
<div id="<#id#>" class="widget-area<#widget-area-class#>" role="complementary">
<?php dynamic_sidebar( 'zo-wp-widget-area-' . md5( '<#widget-area-name#>' ) ); ?>
</div>
