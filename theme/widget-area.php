<?php
/*
 * Widget area. Receives the part id, the list class (" zo-wp-widget-area" or
 * empty) and the widget-area name, the name escaped for a single-quoted
 * literal.
 *
 * dynamic_sidebar() takes the sidebar's name as well as its id, so the name
 * is all this file needs: functions.php registers each widget area with the
 * widget-area name as its name, and with the widget markup the editor shows
 * (before_widget '<aside id="%1$s" class="widget %2$s">', after_widget
 * '</aside>', before_title '<h1 class="widget-title">', after_title '</h1>'),
 * so that the style targets apply to the exported theme as to the preview.
 */
?>
<div id="<#id#>" class="widget-area<#widget-area-class#>" role="complementary">
<?php dynamic_sidebar( '<#widget-area-name#>' ); ?>
</div>
