<?php
/*
 * Loop body of the full view, user-defined post types. Inserted by the post
 * list's query template where its list markup holds the entries; runs the
 * loop over the template's $zowp_query itself. Receives no markers.
 * Per post: article > header > h4 > a, p > img (featured image), the content
 * in div.entry-content, and a footer with the date and, for each public
 * taxonomy of the post type that the post has terms of (by taxonomy name),
 * a " ｜" separator span and a span "label：terms".
 */
while ( $zowp_query->have_posts() ) :
	$zowp_query->the_post();
	?>
<article>
<header><h4><a href="<?php the_permalink(); ?>"><?php the_title(); ?></a></h4></header>
<?php if ( has_post_thumbnail() ) : ?>
<p><?php the_post_thumbnail( 'thumbnail' ); ?></p>
<?php endif; ?>
<div class="entry-content"><?php the_content(); ?></div>
<footer><?php
	echo esc_html( get_the_date( 'Y年m月d日' ) );
	$zowp_taxonomies = get_object_taxonomies( get_post_type(), 'objects' );
	ksort( $zowp_taxonomies, SORT_STRING );
	foreach ( $zowp_taxonomies as $zowp_taxonomy ) {
		if ( ! $zowp_taxonomy->public ) {
			continue;
		}
		$zowp_terms = get_the_term_list( get_the_ID(), $zowp_taxonomy->name, '', ', ' );
		if ( ! $zowp_terms || is_wp_error( $zowp_terms ) ) {
			continue;
		}
		echo '<span> ｜</span><span>' . esc_html( $zowp_taxonomy->label ) . '：' . $zowp_terms . '</span>';
	}
?></footer>
</article>
<?php endwhile; ?>
