<?php
/*
 * Loop body of the simple view. Inserted by the post list's query template
 * where its list markup holds the entries; runs the loop over the template's
 * $zowp_query itself. Receives no markers.
 * Per post: article > header > h4 > a, the excerpt in div.entry-content and a
 * footer with the date.
 */
while ( $zowp_query->have_posts() ) :
	$zowp_query->the_post();
	?>
<article>
<header><h4><a href="<?php the_permalink(); ?>"><?php the_title(); ?></a></h4></header>
<div class="entry-content"><?php the_excerpt(); ?></div>
<footer><?php echo esc_html( get_the_date( 'Y年m月d日' ) ); ?></footer>
</article>
<?php endwhile; ?>
