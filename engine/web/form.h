// A form to post: named text fields and, optionally, files. Without files it goes out
// url-encoded ("application/x-www-form-urlencoded"), with files as "multipart/form-data".
//
//   eng::web::Form form;
//   form.addField("name", "Li Hua & co");
//   form.addBinaryData("shot", pngBytes, "shot.png", "image/png");
//   eng::web::send({.url = url, .method = eng::web::Method::Post, .form = form});
#pragma once

#include <string>
#include <vector>

namespace eng::web {

class Form {
public:
    struct Part {
        std::string name;
        std::string data;
        bool file = false;
        std::string fileName;  // files only
        std::string mimeType;  // files only; empty: "application/octet-stream"
    };

    void addField(std::string name, std::string value);
    void addBinaryData(std::string name, std::string data, std::string fileName = {},
                       std::string mimeType = {});
    void clear() { parts_.clear(); }

    const std::vector<Part>& parts() const { return parts_; }
    bool empty() const { return parts_.empty(); }
    // Whether it goes out as multipart (it holds a file).
    bool multipart() const;
    // "a=1&b=x%20y": the fields percent-encoded, in order (files are not part of it).
    std::string encoded() const;

private:
    std::vector<Part> parts_;
};

}  // namespace eng::web
