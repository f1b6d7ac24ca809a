#pragma once
#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

namespace window::gl {

// The first lines of every shader: desktop GL 3.3 core, or GL ES 3.0 in the browser. Shader
// bodies keep to what both share.
const char* shaderHeader();

// A linked shader program; throws std::runtime_error with the compiler's log on failure.
class Program {
public:
    Program(const std::string& vertexBody, const std::string& fragmentBody);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }
    // -1 when the program has no such uniform (or the compiler dropped it); GL ignores -1.
    GLint uniform(const char* name);

    void set(const char* name, int value) { glUniform1i(uniform(name), value); }
    void set(const char* name, float value) { glUniform1f(uniform(name), value); }
    void set(const char* name, const glm::vec2& v) { glUniform2f(uniform(name), v.x, v.y); }
    void set(const char* name, const glm::vec3& v) { glUniform3f(uniform(name), v.x, v.y, v.z); }
    void set(const char* name, const glm::vec4& v) {
        glUniform4f(uniform(name), v.x, v.y, v.z, v.w);
    }
    void set(const char* name, const glm::mat4& m);

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

} // namespace window::gl
