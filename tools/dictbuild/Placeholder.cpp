namespace dictbuild {}
