// PostListSettingsReader: reads a post list's settings from the attributes of the
// "post-list" element inside the part's element (list placement), recording the
// host's error entries for what is missing or unknown.
#pragma once

class CErrorInfo;
class CZoPartPostList;

class PostListSettingsReader {
public:
    // Assigns the part id, then reads the settings into part. False when they are
    // unusable (no "post-list" element, no "post-type"): the caller shows the error view.
    static bool read(CZoPartPostList& part, CErrorInfo* errorInfo);
};
