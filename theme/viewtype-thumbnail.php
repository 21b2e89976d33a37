<?php
/*
 * Loop body of the thumbnail view. Inserted by the post list's query template
 * where its list markup holds the entries; runs the loop over the template's
 * $zowp_query itself. Receives no markers.
 * Per post: article > header > h4 > a, p > img (featured image, when the post
 * has one) and the excerpt in div.entry-content.
 */
while ( $zowp_query->have_posts() ) :
	$zowp_query->the_post();
	?>
<article>
<header><h4><a href="<?php the_permalink(); ?>"><?php the_title(); ?></a></h4></header>
<?php if ( has_post_thumbnail() ) : ?>
<p><?php the_post_thumbnail( 'thumbnail' ); ?></p>
<?php endif; ?>
<div class="entry-content"><?php the_excerpt(); ?></div>
</article>
<?php endwhile; ?>
