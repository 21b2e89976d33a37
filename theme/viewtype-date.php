<?php
/*
 * Loop body of the date view. Inserted by the post list's query template
 * where its list markup holds the entries; runs the loop over the template's
 * $zowp_query itself. Receives no markers.
 * One dl; per post: dt with the date, then dd > a with the title.
 */
?>
<dl>
<?php
while ( $zowp_query->have_posts() ) :
	$zowp_query->the_post();
	?>
<dt><?php echo esc_html( get_the_date( 'Y年m月d日' ) ); ?></dt>
<dd><a href="<?php the_permalink(); ?>"><?php the_title(); ?></a></dd>
<?php endwhile; ?>
</dl>
