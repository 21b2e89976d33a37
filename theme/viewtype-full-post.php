<?php
/*
 * Loop body of the full view, blog posts. Inserted by the post list's query
 * template where its list markup holds the entries; runs the loop over the
 * template's $zowp_query itself. Receives no markers.
 * Per post: article > header > h4 > a, p > img (featured image), the content
 * in div.entry-content, and a footer with the date, the categories, the tags,
 * the author and the comment link, each after a " ｜" separator span.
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
<footer><?php echo esc_html( get_the_date( 'Y年m月d日' ) ); ?><span> ｜</span><span>カテゴリ：<?php the_category( ', ' ); ?></span><?php if ( has_tag() ) : ?><span> ｜</span><span>タグ： <?php the_tags( '', ', ' ); ?></span><?php endif; ?><span> ｜</span><span>作成者：<?php the_author(); ?></span><?php if ( comments_open() || get_comments_number() ) : ?><span> ｜</span><span><?php comments_popup_link( 'コメントをどうぞ', 'コメント (1件)', 'コメント (%件)' ); ?></span><?php endif; ?></footer>
</article>
<?php endwhile; ?>
