package main

type Coded interface {
	Error() string
	Code() int
}

type RTE interface {
	error
	RuntimeError()
}

func catch(f func()) (err error) {
	defer func() {
		r := recover()
		if e, ok := r.(error); ok {
			err = e
			return
		}
		println("not an error:", r != nil)
	}()
	f()
	return nil
}

func describe(r any) string {
	switch v := r.(type) {
	case Coded:
		return "coded"
	case RTE:
		return "runtime: " + v.Error()
	case error:
		return "error: " + v.Error()
	case string:
		return "string: " + v
	}
	return "other"
}

func Main() {
	xs := []int{1, 2, 3}
	i := 5
	err := catch(func() { _ = xs[i] })
	println(err.Error())
	var m map[string]int
	err = catch(func() { m["a"] = 1 })
	println(err.Error())
	zero := 0
	err = catch(func() { println(10 / zero) })
	println(err.Error())
	var p *struct{ X int }
	err = catch(func() { println(p.X) })
	println(err.Error())
	var a any = "s"
	err = catch(func() { println(a.(int)) })
	println(err.Error())
	err = catch(func() { panic("plain") })
	println(err == nil)
	func() {
		defer func() {
			r := recover()
			println(describe(r))
			_, coded := r.(Coded)
			println(coded)
		}()
		_ = xs[i:2]
	}()
}
