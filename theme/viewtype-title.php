<?php
/*
 * Loop body of the title view. Inserted by the post list's query template
 * where its list markup holds the entries; runs the loop over the template's
 * $zowp_query itself. Receives no markers.
 * One ul; per post: li > a with the title.
 */
?>
<ul>
<?php
while ( $zowp_query->have_posts() ) :
	$zowp_query->the_post();
	?>
<li><a href="<?php the_permalink(); ?>"><?php the_title(); ?></a></li>
<?php endwhile; ?>
</ul>
