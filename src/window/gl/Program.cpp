/*
 * Builds GLSL programs from a vertex and a fragment body and looks up their uniforms by name. The
 * constructor compiles both stages, links them and drops the shader objects; a failure in either
 * step throws with GL's log. The setters find their location through uniform() and write to the
 * program in use, so use() has to come first.
 */
#include "window/gl/Program.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <vector>

namespace window::gl {
namespace {

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // Holds at least one zero byte, so a length of 0 still gives a valid empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint compile(GLenum stage, const std::string& body) {
    const GLuint shader = glCreateShader(stage);
    // GLSL wants #version ahead of the other code, so the header goes in front and bodies must not
    // bring their own.
    const std::string source = std::string(shaderHeader()) + body;
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

} // namespace

const char* shaderHeader() {
#ifdef __EMSCRIPTEN__
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
    return "#version 330 core\n";
#endif
}

Program::Program(const std::string& vertexBody, const std::string& fragmentBody) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexBody);
    GLuint fragment = 0;
    try {
        fragment = compile(GL_FRAGMENT_SHADER, fragmentBody);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the vertex shader is deleted
        // here.
        glDeleteShader(vertex);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // A shader still attached is only marked for deletion; GL frees it together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = infoLog(id_, true);
        glDeleteProgram(id_);
        throw std::runtime_error("shader program does not link: " + log);
    }
}

Program::~Program() {
    glDeleteProgram(id_);
}

GLint Program::uniform(const char* name) {
    const auto it = uniforms_.find(name);
    if (it != uniforms_.end())
        return it->second;
    const GLint location = glGetUniformLocation(id_, name);
    // A location of -1 is kept too, so a missing name is asked of GL once.
    uniforms_.emplace(name, location);
    return location;
}

void Program::set(const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

} // namespace window::gl
