<?php
// Reads back, as php itself reads them, the single-quoted literals of every
// <name>.php in the folder given and checks that each text listed in
// <name>.literals (hexadecimal UTF-8, one a line) is one of them.
// Prints one line per failure; exits 1 when there was any.
$dir = $argv[1];
$failures = 0;
$checked = 0;
foreach (glob($dir . '/*.php') as $file) {
    $expected = $file;
    $expected = substr($expected, 0, -4) . '.literals';
    if (!is_file($expected)) continue;
    $values = array();
    foreach (token_get_all(file_get_contents($file)) as $token) {
        if (is_array($token) && $token[0] === T_CONSTANT_ENCAPSED_STRING && $token[1][0] === "'") {
            $values[eval('return ' . $token[1] . ';')] = true;
        }
    }
    foreach (file($expected, FILE_IGNORE_NEW_LINES) as $hex) {
        $text = hex2bin($hex);
        ++$checked;
        if (!isset($values[$text])) {
            ++$failures;
            echo basename($file), ': no literal reads back as ', json_encode($text, JSON_INVALID_UTF8_SUBSTITUTE), "\n";
        }
    }
}
echo "literals checked: $checked, failed: $failures\n";
exit($failures ? 1 : 0);
