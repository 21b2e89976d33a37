<?php
/*
 * Loop body of the content view. Inserted by the post list's query template
 * where its list markup holds the entries; runs the loop over the template's
 * $zowp_query itself. Receives no markers.
 * One dl; per post: dt > a with the title, then dd holding the excerpt in
 * div.entry-content.
 */
?>
<dl>
<?php
while ( $zowp_query->have_posts() ) :
	$zowp_query->the_post();
	?>
<dt><a href="<?php the_permalink(); ?>"><?php the_title(); ?></a></dt>
<dd><div class="entry-content"><?php the_excerpt(); ?></div></dd>
<?php endwhile; ?>
</dl>
