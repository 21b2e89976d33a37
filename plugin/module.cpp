// The loadable module zowp. Its code is the static core (plugin/src, parts, manage)
// linked in whole, plus the load hooks of plugin/hooks; its one export,
// FSetFunctionAddress, is defined in plugin/src/function_table.cpp.
