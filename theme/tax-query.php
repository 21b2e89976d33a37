	/* One taxonomy of the display filter: every listed term name is required. */
	array(
		'terms'            => explode( ',', '<#category-value#>' ),
		'taxonomy'         => '<#category-key#>',
		'field'            => 'name',
		'operator'         => 'AND',
		'include_children' => false,
	),
