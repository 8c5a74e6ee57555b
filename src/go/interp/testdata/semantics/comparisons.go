package main

type S struct {
	A any
	B int
}

type T struct {
	N int
	I any
}

type F struct{ X float64 }

func try(name string, f func() bool) {
	defer func() {
		if r := recover(); r != nil {
			println(name, "panic:", r.(error).Error())
		}
	}()
	println(name, f())
}

func Main() {
	s1 := S{[]int{1}, 1}
	s2 := S{[]int{1}, 2}
	try("struct, first field uncomparable", func() bool { return s1 == s2 })
	try("struct with itself", func() bool { return s1 == s1 })
	t1 := T{1, map[string]int{}}
	t2 := T{2, map[string]int{}}
	try("struct, decided before the interface", func() bool { return t1 == t2 })
	try("struct, interface reached", func() bool { return t1 == t1 })
	var a any = s1
	try("interface holding such a struct", func() bool { return a == a })
	arr := [2]any{[]int{}, 1}
	try("array", func() bool { return arr == arr })
	var e1, e2 any = func() {}, 1
	try("different dynamic types", func() bool { return e1 == e2 })
	zero := 0.0
	nan := F{zero / zero}
	try("NaN field", func() bool { return nan == nan })
	m := map[any]int{}
	try("comparable key", func() bool { m[S{1, 1}] = 1; return len(m) == 1 })
	try("unhashable inside a key", func() bool { m[S{[]int{}, 1}] = 1; return true })
	ms := map[T]int{}
	try("unhashable field of a struct key", func() bool { ms[T{1, func() {}}] = 1; return true })
}
