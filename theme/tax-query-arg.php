	/* The display filter's query argument: one copy per filtered taxonomy, all alike. */
	'tax_query' => $zowp_tax_query,
